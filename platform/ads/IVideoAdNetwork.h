#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ads/AdMetaData.h"
#include "platform/ads/AdTypes.h"

namespace Engine {

// A network that shows full-screen video ads from named placements. Its game identifier is a setting of the
// title and reaches it through Initialize.
class IVideoAdNetwork {
public:
    virtual ~IVideoAdNetwork() = default;

    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetMetaData(const AdMetaData& record) = 0;
    // Whether the placement has an ad loaded and could show it now.
    virtual bool IsReady(std::string_view placement) const = 0;
    // Whether an ad is on screen.
    virtual bool IsShowing() const = 0;
    // Shows an ad of the placement; the handler hears how it ended, once.
    virtual void Show(std::string_view placement, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace Engine
