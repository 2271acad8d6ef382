#pragma once
// Finding asset files under the search roots, the writable directory, reading files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ze {

/// The engine's file access: asset look-up in an ordered list of search
/// roots, the writable directory, and reading whole files.
///
/// Relative names ("gfx/sound/click2.mp3") are looked up in each search root
/// in order; the first root that holds a regular file of that name wins. With
/// no roots set, relative names are taken relative to the working directory.
/// Absolute names are used as they are.
///
/// Queries (`fullPathForFilename`, `isFileExist`) are silent; the readers
/// (`getFileData`, `getStringFromFile`) write one trace line when they fail,
/// so a loader built on them needs no line of its own for a missing file.
///
/// Used on the rendering thread only.
class FileUtils {
public:
    /// The process-wide instance.
    static FileUtils& shared();

    /// Appends a search root (a directory; a trailing '/' is optional). A
    /// relative directory is made absolute against the working directory, so
    /// every path found under it can be handed to a reader again.
    /// `contentScale` is the texels per point of the pictures under it: 2
    /// for a 2x density variant of the package, put before the 1x package so
    /// that its pictures win and everything it lacks comes from the 1x one.
    void addSearchRoot(const std::string& directory, float contentScale = 1);
    /// Replaces all search roots, in look-up order (each of scale 1).
    void setSearchRoots(const std::vector<std::string>& directories);
    /// The search roots in look-up order, each ending with '/'.
    const std::vector<std::string>& getSearchRoots() const { return roots_; }
    /// Texels per point of a picture at `path` (as `fullPathForFilename`
    /// returns it): the scale of the first root it lies under, else 1.
    float contentScaleForPath(const std::string& path) const;

    /// The path to open for `filename`: an absolute name as it is; a relative
    /// name joined to the first search root that holds it. Empty text when a
    /// relative name is in no root (or `filename` is empty). Silent.
    std::string fullPathForFilename(const std::string& filename) const;
    /// True when `filename` names an existing regular file (looked up like
    /// `fullPathForFilename`).
    bool isFileExist(const std::string& filename) const;
    /// True when `path` is absolute.
    static bool isAbsolutePath(const std::string& path);

    /// The directory the game may write to, absolute, ending with '/'. Unless
    /// a host set one, it is the user's data directory for the game:
    /// `$XDG_DATA_HOME/zimbarelle/`, else `$HOME/.local/share/zimbarelle/`,
    /// created on first use.
    std::string getWritablePath() const;
    /// Sets the writable directory: a relative one is made absolute against
    /// the working directory now, a '/' appended. Creates it if needed and
    /// removes the temporary files interrupted durable writes left in it.
    /// Hosts and tests set their own.
    void setWritablePath(const std::string& directory);
    /// Increases whenever the writable directory changes; holders of files in
    /// it (the settings store) compare it to know when to reopen.
    unsigned writablePathGeneration() const { return writableGeneration_; }

    /// The whole file as bytes, or nothing (with a trace line) when it is
    /// missing or unreadable. `filename` is looked up like `fullPathForFilename`.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>>
    getFileData(const std::string& filename) const;
    /// The whole file as text (bytes unchanged), or nothing with a trace line.
    [[nodiscard]] std::optional<std::string> getStringFromFile(const std::string& filename) const;

private:
    FileUtils() = default;

    std::vector<std::string> roots_;
    std::vector<float> rootScales_;    // one per root
    mutable std::string writablePath_; // empty until set or first computed
    unsigned writableGeneration_ = 0;
};

} // namespace ze
