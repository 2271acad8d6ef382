#pragma once
// Binds the nodes a scene file names as member variables.

#include <string>

namespace ze {

class Node;
class Ref;

/// Implemented by an owner or a custom-class node that takes the nodes a
/// scene file marks with `member="..."`.
class MemberAssigner {
public:
    virtual ~MemberAssigner() = default;
    /// Offers `node` as the member `memberName` of `target` (this object or
    /// the reader's owner). True when it was taken. The node is not retained
    /// for the assigner: a member that keeps it retains it.
    virtual bool onAssignMember(Ref* target, const std::string& memberName, Node* node) = 0;
};

} // namespace ze
