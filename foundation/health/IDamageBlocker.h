#pragma once

namespace App {

// Sits beside a Health and may swallow a whole hit (a raised shield). Asked before anything else happens to
// the hit; a blocked hit raises no event and costs nothing.
class IDamageBlocker {
public:
    virtual ~IDamageBlocker() = default;
    virtual bool IsDamageBlocked(float damage) = 0;
};

}  // namespace App
