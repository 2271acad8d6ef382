#pragma once
// GL draw calls of every context in the process, counted where GL itself
// receives them, so the project's frames and a peer's are counted alike.

#include <cstdint>

namespace zbench {

/// Counts glDrawArrays and glDrawElements of the current context from now
/// on, whoever calls them (the engine through its GL library, another
/// renderer through the procedure addresses it looked up): both reach the
/// context's dispatch table, whose two entries are wrapped. Call once for
/// each context, while it is current. False when the GL implementation has
/// no table to wrap here.
bool countDrawCalls();

/// Draw calls counted so far, over every context counted.
std::uint64_t drawCallsCounted();

} // namespace zbench
