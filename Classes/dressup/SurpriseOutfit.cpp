/*
 * Builds a random outfit out of slot masks and checks finished ones. roleOf() sorts a mask into a
 * role, candidates() lists the garments of a role that still fit, and chooseOutfit() picks role by
 * role while `taken` gathers the occupied slots. Earlier picks therefore limit later ones. All
 * chance comes from `draw`, so the same catalogue and the same drawn numbers give the same outfit.
 */
#include "dressup/SurpriseOutfit.h"

#include "core/WornGarments.h"

namespace surprise {

namespace {

constexpr int bit(int slot) {
    return 1 << slot;
}

// The slots by what they hold, as the garment catalogues assign them.
constexpr int kHeadSlot = 0;
constexpr int kCoatSlot = 9;
constexpr int kTopSlot = 10;
constexpr int kBottomSlot = 11;
constexpr int kShoesSlot = 12;
constexpr int kSocksSlot = 14;
constexpr int kBackSlot = 18;

/// The candidates of `role` that share no slot with `taken`.
std::vector<int> candidates(const std::vector<int>& masks, Role role, int taken) {
    std::vector<int> ids;
    for (int id = 0; id < static_cast<int>(masks.size()); ++id)
        if (masks[id] >= 0 && roleOf(masks[id]) == role &&
            !(WornGarments::slotsIn(masks[id]) & taken))
            ids.push_back(id);
    return ids;
}

bool offers(const std::vector<int>& masks, Role role) {
    return !candidates(masks, role, 0).empty();
}

/// One chance in `n`.
bool oneIn(const std::function<int()>& draw, int n) {
    return draw() % n == 0;
}

} // namespace

// The order of the tests decides for garments with several slots: slots 9 and 10 together give
// Top, not Coat, and slots 12 and 14 give Shoes. Socks must hold slot 14 and nothing else.
Role roleOf(int mask) {
    int slots = WornGarments::slotsIn(mask);
    if (slots == 0)
        return Role::Unwearable;
    if ((slots & bit(kTopSlot)) && (slots & bit(kBottomSlot)))
        return Role::OnePiece;
    if (slots & bit(kTopSlot))
        return Role::Top;
    if (slots & bit(kBottomSlot))
        return Role::Bottom;
    if (slots & bit(kShoesSlot))
        return Role::Shoes;
    if ((slots & ~bit(kSocksSlot)) == 0)
        return Role::Socks;
    if (slots & bit(kCoatSlot))
        return Role::Coat;
    if (slots & bit(kHeadSlot))
        return Role::Head;
    if (slots & bit(kBackSlot))
        return Role::Back;
    return Role::Accessory;
}

std::vector<int> chooseOutfit(const std::vector<int>& masks, const std::function<int()>& draw) {
    std::vector<int> outfit;
    int taken = 0;
    auto pick = [&](Role role) {
        std::vector<int> ids = candidates(masks, role, taken);
        if (ids.empty())
            return false;
        // The remainder turns the draw into an index: 7 with three candidates takes index 1. An
        // empty list returned earlier, so there is no division by zero and no draw is used up.
        int id = ids[static_cast<std::size_t>(draw()) % ids.size()];
        outfit.push_back(id);
        taken |= WornGarments::slotsIn(masks[id]);
        return true;
    };
    // The body: a one-piece a third of the time when both kinds are there.
    bool separates = offers(masks, Role::Top) && offers(masks, Role::Bottom);
    // The draw happens only when both kinds are on offer; a catalogue with one-pieces but no
    // bottoms gets a one-piece without it.
    bool onePiece = offers(masks, Role::OnePiece) && (!separates || oneIn(draw, 3));
    if (onePiece) {
        pick(Role::OnePiece);
    } else {
        pick(Role::Bottom);
        pick(Role::Top);
    }
    // Feet: socks now and then (only under shoes that leave room), then shoes.
    bool socks = oneIn(draw, 3);
    std::size_t beforeSocks = outfit.size();
    if (socks)
        pick(Role::Socks);
    // The size check tells whether socks really went on, since pick() may have found none. Chosen
    // garments share no slots, so clearing the socks' bits frees nothing another garment holds.
    if (!pick(Role::Shoes) && outfit.size() > beforeSocks) {
        // No shoe fits over the socks: the shoes matter more.
        taken &= ~WornGarments::slotsIn(masks[outfit.back()]);
        outfit.pop_back();
        pick(Role::Shoes);
    }
    if (oneIn(draw, 4))
        pick(Role::Coat);
    // Negated, so an accessory is tried three times in four.
    if (!oneIn(draw, 4))
        pick(Role::Accessory);
    if (oneIn(draw, 2))
        pick(Role::Head);
    if (oneIn(draw, 3))
        pick(Role::Back);
    return outfit;
}

bool isCompleteLook(const std::vector<int>& masks, const std::vector<int>& outfit) {
    int taken = 0;
    bool top = false, bottom = false, one = false, shoes = false;
    for (int id : outfit) {
        if (id < 0 || id >= static_cast<int>(masks.size()) || masks[id] < 0)
            return false;
        int slots = WornGarments::slotsIn(masks[id]);
        // The overlap test also rejects an id listed twice.
        if (slots == 0 || (slots & taken))
            return false;
        taken |= slots;
        Role r = roleOf(masks[id]);
        top |= r == Role::Top;
        bottom |= r == Role::Bottom;
        one |= r == Role::OnePiece;
        shoes |= r == Role::Shoes;
    }
    // Demands go no further than the catalogue: with tops but neither bottoms nor one-pieces, the
    // body counts as complete whatever is worn. Shoes are treated alike.
    bool bodyOffered =
        offers(masks, Role::OnePiece) || (offers(masks, Role::Top) && offers(masks, Role::Bottom));
    bool body = one || (top && bottom) || !bodyOffered;
    return body && (shoes || !offers(masks, Role::Shoes));
}

} // namespace surprise
