#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

// A video: its name and how long it plays. The frames stay with the back end.
class VideoClip {
public:
    // Throws std::invalid_argument for a length of 0 or less.
    static std::shared_ptr<VideoClip> Create(std::string name, double lengthSeconds) {
        if (!(lengthSeconds > 0.0)) throw std::invalid_argument("a video clip needs a positive length");
        return std::shared_ptr<VideoClip>(new VideoClip(std::move(name), lengthSeconds));
    }

    const std::string& Name() const { return name; }
    double Length() const { return length; }

private:
    VideoClip(std::string name, double length) : name(std::move(name)), length(length) {}

    std::string name;
    double length;
};

}  // namespace Engine
