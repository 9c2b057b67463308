#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"

namespace Engine::Detail {

// While a hierarchy is copied, every handle copied along with a component is recorded here; when the copy
// is complete, handles that named an object of the original hierarchy are pointed at its counterpart.
class CopyContext {
public:
    CopyContext();
    ~CopyContext();
    CopyContext(const CopyContext&) = delete;
    CopyContext& operator=(const CopyContext&) = delete;

    static CopyContext* Active();

    void Map(const Object* original, Object* copy) { counterparts[original] = copy; }
    // Only handles copied inside a component's copy live on in the copy; others are temporaries.
    void SetRecording(bool value) { recording = value; }
    void Record(RefBase* ref) {
        if (recording) recorded.push_back(ref);
    }
    // Re-points the recorded handles and ends the recording.
    void Resolve();

private:
    std::unordered_map<const Object*, Object*> counterparts;
    std::vector<RefBase*> recorded;
    CopyContext* outer;
    bool recording = false;
};

}  // namespace Engine::Detail
