#import "tests/KivoObjCBridge/DeallocProbe.h"

#include <gtest/gtest.h>
#import <objc/runtime.h>

#include <array>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

using DeallocImp = void (*)(id, SEL);

// One hooked class: its -dealloc before the hook, called by the hook's own trampoline.
struct Hook {
  Class hooked = Nil;
  DeallocImp original = nullptr;
};

constexpr std::size_t kMaxHookedClasses = 16;
std::array<Hook, kMaxHookedClasses> hooks;
std::size_t hookCount = 0;

// The objects probed and not freed yet.
std::map<const void*, std::shared_ptr<bool>>& watched() {
  static auto* objects = new std::map<const void*, std::shared_ptr<bool>>();
  return *objects;
}

void noteFreed(id object) {
  const auto found = watched().find(object);
  if (found == watched().end()) return;
  *found->second = true;
  watched().erase(found);
}

// One trampoline per hooked class, so that a subclass's -dealloc calling its superclass's runs the
// right original.
template <std::size_t Slot>
void hookedDealloc(id self, SEL selector) {
  noteFreed(self);
  hooks[Slot].original(self, selector);
}

template <std::size_t... Slots>
constexpr std::array<DeallocImp, sizeof...(Slots)> makeTrampolines(std::index_sequence<Slots...>) {
  return {&hookedDealloc<Slots>...};
}
constexpr auto trampolines = makeTrampolines(std::make_index_sequence<kMaxHookedClasses>());

bool definesDealloc(Class cls) {
  unsigned int count = 0;
  Method* methods = class_copyMethodList(cls, &count);
  bool defines = false;
  for (unsigned int i = 0; i < count && !defines; ++i)
    defines = sel_isEqual(method_getName(methods[i]), @selector(dealloc));
  std::free(methods);
  return defines;
}

void hookDeallocOf(Class cls) {
  while (cls != Nil && !definesDealloc(cls)) cls = class_getSuperclass(cls);
  ASSERT_NE(cls, Nil);
  ASSERT_NE(class_getSuperclass(cls), Nil) << "the root class's -dealloc is not hooked";
  for (std::size_t i = 0; i < hookCount; ++i) {
    if (hooks[i].hooked == cls) return;
  }
  ASSERT_LT(hookCount, kMaxHookedClasses);
  const std::size_t slot = hookCount++;
  hooks[slot].hooked = cls;
  Method dealloc = class_getInstanceMethod(cls, @selector(dealloc));
  hooks[slot].original =
      reinterpret_cast<DeallocImp>(method_setImplementation(dealloc, reinterpret_cast<IMP>(trampolines[slot])));
}

}  // namespace

DeallocProbe::DeallocProbe(id object) : object_(object), freed_(std::make_shared<bool>(false)) {
  hookDeallocOf(object_getClass(object));
  watched()[object_] = freed_;
}

DeallocProbe::~DeallocProbe() {
  const auto found = watched().find(object_);
  if (found != watched().end() && found->second == freed_) watched().erase(found);
}
