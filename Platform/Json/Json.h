#pragma once

#include <nlohmann/json.hpp>

#include "Platform/Json/JsonForward.h"
