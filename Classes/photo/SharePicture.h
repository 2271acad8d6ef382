#pragma once
// The framed photograph's file and the wait for it.

#include <future>
#include <string>

namespace ze {
class Image;
}

/// The framed photograph as "shareImage.png" in the writable directory: the
/// file the review saves, mails and shares.
///
/// Encoding takes longer than a frame, so the file is written beside the
/// rendering thread from a copy of the pixels; whoever hands its path to the
/// Java side waits for it first. The owner's destruction waits too, so the
/// file is whole before anything else may write it.
class SharePicture {
public:
    SharePicture() = default;
    SharePicture(const SharePicture&) = delete;
    SharePicture& operator=(const SharePicture&) = delete;
    ~SharePicture();

    /// Full path of the file: writable path + "shareImage.png".
    static std::string path();

    /// Starts writing `picture` as the file.
    void write(ze::Image picture);
    /// Waits until the file is written: true when it was, false (with a
    /// trace line, and a "Save failed" message to the player) when it could
    /// not be, and false when no writing was ever started. Later calls give
    /// the same answer at once, without a second message.
    bool wait();

private:
    std::future<bool> written_;
    bool result_ = false;
};
