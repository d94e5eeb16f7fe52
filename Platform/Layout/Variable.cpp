/*
 * Reaches name and value through the block that copies share.
 */
#include "Platform/Layout/Variable.h"

namespace platform::layout {

Variable::Variable(std::string name) : data_(std::make_shared<Data>(Data{std::move(name)})) {}

const std::string& Variable::name() const { return data_->name; }

double Variable::value() const { return data_->value; }

// Const because only the shared block changes, not the handle; every copy then reads the new
// value.
void Variable::setValue(double value) const { data_->value = value; }

}  // namespace platform::layout
