/*
 * Picks the subject by exact comparison; every unmatched name gets the picture one.
 */
#include "hosts/common/MailSubject.h"

namespace zb::common {

std::string mailSubjectFor(const std::string& method) {
    return method == "sendTrophyEmail" ? "My Zimbarelle trophy" : "My Zimbarelle picture";
}

} // namespace zb::common
