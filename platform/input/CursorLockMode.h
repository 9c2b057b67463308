#pragma once

namespace Engine {

enum class CursorLockMode { None, Locked, Confined };

}  // namespace Engine
