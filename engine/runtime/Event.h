#pragma once
// The event that accompanies every touch call-back.

namespace ze {

/// Passed along with touches; carries nothing today. Handlers must not store it.
struct Event {};

} // namespace ze
