/*
 * Turns the XML bytes of a scene file into a tree of nodes with named timelines, and hooks that
 * tree up to its owner. Parser first copies the whole document into plain descriptions
 * (ElementDesc, TimelineDesc) and rejects the file at the first mistake. Builder then makes the
 * nodes depth first and fills the reader's id map, which the timelines need to turn the node ids
 * in their tracks into pointers. Members and menu callbacks are bound last, because that is the
 * step that calls into the owner and a failure must come before it. The autoplay timeline starts
 * once everything is bound.
 */
#include "engine/reader/SceneReader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <tinyxml2.h> // the XML tokenizer; the scene rules are ours

#include "engine/base/CharConv.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/reader/CallbackResolver.h"
#include "engine/reader/MemberAssigner.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace ze {

namespace {

// The names a scene file uses for track properties and easings.
template <class E> struct Named {
    std::string_view name;
    E value;
};
constexpr Named<TrackProperty> kTrackProperties[] = {{"position", TrackProperty::Position},
                                                     {"scale", TrackProperty::Scale},
                                                     {"rotation", TrackProperty::Rotation},
                                                     {"opacity", TrackProperty::Opacity},
                                                     {"visible", TrackProperty::Visible}};
constexpr Named<Easing> kEasings[] = {{"linear", Easing::Linear},
                                      {"in", Easing::In},
                                      {"out", Easing::Out},
                                      {"inout", Easing::InOut},
                                      {"elasticout", Easing::ElasticOut},
                                      {"bounceout", Easing::BounceOut},
                                      {"instant", Easing::Instant}};

// Sets `out` to the value named `name` in `table`; false when none is.
template <class E, std::size_t N>
bool lookUp(const Named<E> (&table)[N], std::string_view name, E& out) {
    // Names are compared exactly, so "Linear" does not match "linear". On a miss `out` keeps its
    // old value.
    for (const Named<E>& entry : table) {
        if (entry.name == name) {
            out = entry.value;
            return true;
        }
    }
    return false;
}

// ---- the file as read, before any node exists ------------------------------

enum class Kind { Node, Layer, ColorLayer, Sprite, Label, Menu, MenuItem };

struct KindName {
    Kind kind;
    const char* name;
};
// Keep these rows in the order of the Kind enumerators: makeCustom indexes the table with the
// enum's number to name the expected kind in an error. A new kind needs its row at the same
// position.
constexpr KindName kKinds[] = {
    {Kind::Node, "node"},         {Kind::Layer, "layer"}, {Kind::ColorLayer, "colorlayer"},
    {Kind::Sprite, "sprite"},     {Kind::Label, "label"}, {Kind::Menu, "menu"},
    {Kind::MenuItem, "menuitem"},
};

std::optional<Kind> kindOf(const char* name) {
    for (const KindName& k : kKinds)
        if (std::strcmp(k.name, name) == 0)
            return k.kind;
    return std::nullopt;
}

// A menu counts as a layer here. These kinds get the anchor (0, 0) unless the file writes another
// one.
bool isLayerKind(Kind kind) {
    return kind == Kind::Layer || kind == Kind::ColorLayer || kind == Kind::Menu;
}

// One node element as written. An optional field that stays empty means the file did not mention
// it, and the node keeps the value it was made with; the plain fields carry a default that
// applyCommon applies even when the attribute is absent.
struct ElementDesc {
    Kind kind = Kind::Node;
    int line = 0;
    std::string id, className, member;
    std::optional<Vec2> position, anchor;
    std::optional<Size> size;
    std::optional<Vec2> scale;
    std::optional<float> rotation;
    // Kept as an int so that the range check sees the number as written: 256 is refused, where a
    // byte would have wrapped to 0.
    int opacity = 255;
    bool visible = true;
    int z = 0;
    int tag = -1;
    std::string picture;
    Color3B color = kWhite3B;
    std::string text, font = "Arial";
    float fontSize = 20;
    std::string normal, selected, disabled, callback;
    // Owned by value, so a description holds its whole subtree. Builder keeps pointers to these
    // elements, so the vectors must not change once building has begun.
    std::vector<ElementDesc> children;
};

// A track names its node by id, because no node exists while the file is being read. The id is
// turned into a pointer after the build.
struct TrackDesc {
    int line = 0;
    std::string nodeId;
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;
};

struct TimelineDesc {
    int line = 0;
    std::string name;
    float duration = 0;
    bool autoplay = false;
    std::vector<TrackDesc> tracks;
};

// ---- strict value parsing ---------------------------------------------------

std::string_view trim(std::string_view s) {
    // Shortens the view and copies nothing, so the result is valid as long as the text behind it.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool parseNumber(std::string_view text, float& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    // The number must use up the whole text, so "12px" fails although it starts with a number, and
    // a result that is not finite is refused. `out` may already be written when this returns
    // false, so callers must drop it then.
    auto [end, error] = ze::fromChars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool parseInteger(std::string_view text, int& out) {
    text = trim(text);
    // std::from_chars accepts a minus sign but no leading plus, so "+5" has to lose its sign
    // first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // Overflow comes back as an error from std::from_chars, and a remainder such as the ".5" of
    // "1.5" leaves `end` short of the text's end. Both make the parse fail.
    return error == std::errc() && end == text.data() + text.size();
}

// "a,b,..." with between `least` and `most` numbers; returns how many, 0 on error.
int parseNumbers(std::string_view text, float* out, int least, int most) {
    int n = 0;
    while (true) {
        std::size_t comma = text.find(',');
        // The count is tested before the parse, so nothing is written past `out[most - 1]`. With
        // most = 2, "1,2,3" stores 1 and 2 and returns 0 on the third round. After the last comma
        // `find` gives npos, and substr then takes the rest of the text; a trailing comma as in
        // "1," leaves an empty part, which parseNumber refuses.
        if (n == most || !parseNumber(text.substr(0, comma), out[n]))
            return 0;
        ++n;
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    // Too few numbers are reported like a syntax error. Since `least` is 1 or more in the calls
    // here, 0 cannot be mistaken for a valid count.
    return n >= least ? n : 0;
}

bool parseBoolean(std::string_view text, bool& out) {
    text = trim(text);
    // Only these two lower-case words count; "1", "yes" and "True" are errors, and `out` is then
    // left alone.
    if (text == "true" || text == "false") {
        out = text == "true";
        return true;
    }
    return false;
}

// ---- reading the XML ----------------------------------------------------------

class Parser {
public:
    std::string error;
    int errorLine = 0;
    std::vector<std::string> ignored; // "line N: unknown attribute 'x' on <y>"

    bool fail(const tinyxml2::XMLNode* at, std::string what) {
        // The first failure wins. It is recorded at the deepest element, where the line number is
        // most exact, and the callers just hand the false upwards. Without a node to point at, the
        // line is 0.
        if (error.empty()) {
            error = std::move(what);
            errorLine = at ? at->GetLineNum() : 0;
        }
        return false;
    }

    // Fills `root` and `timelines` from the children of <scene>. Timelines may stand before or
    // after the root node, since their node ids are not looked up here. On false the outputs may
    // be half filled and must not be used.
    bool document(const tinyxml2::XMLDocument& doc, ElementDesc& root,
                  std::vector<TimelineDesc>& timelines) {
        const tinyxml2::XMLElement* scene = doc.RootElement();
        if (!scene)
            return fail(nullptr, "no root element");
        if (std::strcmp(scene->Name(), "scene") != 0)
            return fail(scene, "root element <" + std::string(scene->Name()) + "> is not <scene>");
        const char* version = scene->Attribute("version");
        if (!version || std::string_view(version) != "1")
            return fail(scene, "unsupported version '" + std::string(version ? version : "") +
                                   "' (expected \"1\")");
        if (!onlyElements(scene))
            return false;
        bool haveRoot = false;
        for (const auto* e = scene->FirstChildElement(); e; e = e->NextSiblingElement()) {
            if (std::strcmp(e->Name(), "timeline") == 0) {
                TimelineDesc timeline;
                // The local variable hides the method of the same name, hence `this->`. The same
                // holds for `track` and `key` further down.
                if (!this->timeline(e, timeline))
                    return false;
                timelines.push_back(std::move(timeline));
            } else if (kindOf(e->Name())) {
                if (haveRoot)
                    return fail(e, "a second root node <" + std::string(e->Name()) + ">");
                // Passing false for insideMenu makes a <menuitem> fail as the scene's root node.
                if (!node(e, root, false))
                    return false;
                haveRoot = true;
            } else {
                return fail(e, "unknown element <" + std::string(e->Name()) + ">");
            }
        }
        if (!haveRoot)
            return fail(scene, "<scene> holds no node");
        return true;
    }

private:
    // Accepts comments and blank text between child elements and fails on other text. tinyxml2
    // keeps CDATA sections as text nodes too, so they are checked the same way.
    bool onlyElements(const tinyxml2::XMLElement* parent) {
        for (const tinyxml2::XMLNode* n = parent->FirstChild(); n; n = n->NextSibling()) {
            const tinyxml2::XMLText* text = n->ToText();
            if (text && std::string_view(text->Value()).find_first_not_of(" \t\r\n") !=
                            std::string_view::npos)
                return fail(n, "text inside <" + std::string(parent->Name()) + ">");
        }
        return true;
    }

    // An unknown attribute does not fail the file. The message is stored and traced once the whole
    // tree has been built.
    void unknown(const tinyxml2::XMLElement* e, const char* attribute) {
        ignored.push_back("line " + std::to_string(e->GetLineNum()) + ": unknown attribute '" +
                          attribute + "' on <" + e->Name() + "> ignored");
    }

    bool bad(const tinyxml2::XMLElement* e, const char* attribute, const char* value) {
        return fail(e, "bad " + std::string(attribute) + " '" + value + "' on <" + e->Name() + ">");
    }

    // Reads one node element and, by recursion, its children. The caller must have checked that
    // the element's name is a known kind, because the result of kindOf is dereferenced without a
    // test.
    bool node(const tinyxml2::XMLElement* e, ElementDesc& out, bool insideMenu) {
        out.kind = *kindOf(e->Name());
        out.line = e->GetLineNum();
        if (out.kind == Kind::MenuItem && !insideMenu)
            return fail(e, "<menuitem> outside a <menu>");
        // Set before the attributes are read, so that an `anchor` written in the file replaces it.
        if (isLayerKind(out.kind))
            out.anchor = Vec2{0, 0};
        for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
            if (!attribute(e, a->Name(), a->Value(), out))
                return false;
        if (!onlyElements(e))
            return false;
        for (const auto* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            if (!kindOf(c->Name()))
                return fail(c, "unknown element <" + std::string(c->Name()) + "> in <" + e->Name() +
                                   ">");
            ElementDesc child;
            // Only the direct parent counts: a <menuitem> in a <node> that itself sits in a <menu>
            // is refused.
            if (!node(c, child, out.kind == Kind::Menu))
                return false;
            out.children.push_back(std::move(child));
        }
        return true;
    }

    bool attribute(const tinyxml2::XMLElement* e, std::string_view name, const char* value,
                   ElementDesc& out) {
        float v[3];
        // Attributes that belong to certain kinds test this value in their branch. On another kind
        // they fall through to the last branch, so `picture` on a label is reported as unknown and
        // ignored, not treated as an error.
        Kind kind = out.kind;
        if (name == "id") {
            out.id = value;
        } else if (name == "class") {
            out.className = value;
        } else if (name == "member") {
            out.member = value;
        } else if (name == "position") {
            if (parseNumbers(value, v, 2, 2) != 2)
                return bad(e, "position", value);
            out.position = Vec2{v[0], v[1]};
        } else if (name == "anchor") {
            if (parseNumbers(value, v, 2, 2) != 2)
                return bad(e, "anchor", value);
            out.anchor = Vec2{v[0], v[1]};
        } else if (name == "size") {
            if (parseNumbers(value, v, 2, 2) != 2 || v[0] < 0 || v[1] < 0)
                return bad(e, "size", value);
            out.size = Size{v[0], v[1]};
        } else if (name == "scale") {
            int n = parseNumbers(value, v, 1, 2);
            if (n == 0)
                return bad(e, "scale", value);
            // One number scales both axes: "2" gives (2, 2), while "2,1" gives (2, 1).
            out.scale = Vec2{v[0], n == 2 ? v[1] : v[0]};
        } else if (name == "rotation") {
            if (!parseNumber(value, v[0]))
                return bad(e, "rotation", value);
            out.rotation = v[0];
        } else if (name == "opacity") {
            if (!parseInteger(value, out.opacity) || out.opacity < 0 || out.opacity > 255)
                return bad(e, "opacity", value);
        } else if (name == "visible") {
            if (!parseBoolean(value, out.visible))
                return bad(e, "visible", value);
        } else if (name == "z") {
            if (!parseInteger(value, out.z))
                return bad(e, "z", value);
        } else if (name == "tag") {
            if (!parseInteger(value, out.tag))
                return bad(e, "tag", value);
        } else if (name == "picture" && kind == Kind::Sprite) {
            out.picture = value;
        } else if (name == "color" && (kind == Kind::ColorLayer || kind == Kind::Label)) {
            int rgb[3];
            std::string_view text = value;
            for (int i = 0; i < 3; ++i) {
                std::size_t comma = text.find(',');
                // The first two parts must be followed by a comma and the third must not. "255,0"
                // fails at i = 1 because no comma is left, and "1,2,3,4" fails at i = 2 because
                // one still is. Each part must also be an integer from 0 to 255, which makes the
                // narrowing casts below lossless.
                if ((i < 2) == (comma == std::string_view::npos) ||
                    !parseInteger(text.substr(0, comma), rgb[i]) || rgb[i] < 0 || rgb[i] > 255)
                    return bad(e, "color", value);
                text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
            }
            out.color =
                Color3B{static_cast<std::uint8_t>(rgb[0]), static_cast<std::uint8_t>(rgb[1]),
                        static_cast<std::uint8_t>(rgb[2])};
        } else if (name == "text" && kind == Kind::Label) {
            out.text = value;
        } else if (name == "font" && kind == Kind::Label) {
            out.font = value;
        } else if (name == "fontSize" && kind == Kind::Label) {
            if (!parseNumber(value, out.fontSize) || out.fontSize <= 0)
                return bad(e, "fontSize", value);
        } else if (name == "normal" && kind == Kind::MenuItem) {
            out.normal = value;
        } else if (name == "selected" && kind == Kind::MenuItem) {
            out.selected = value;
        } else if (name == "disabled" && kind == Kind::MenuItem) {
            out.disabled = value;
        } else if (name == "callback" && kind == Kind::MenuItem) {
            out.callback = value;
        } else {
            unknown(e, std::string(name).c_str());
        }
        return true;
    }

    // Reads a timeline with its tracks. A name and a duration are required, and a duration of 0 is
    // accepted. That names are unique and that at most one timeline is marked autoplay is checked
    // later, over the whole list.
    bool timeline(const tinyxml2::XMLElement* e, TimelineDesc& out) {
        out.line = e->GetLineNum();
        const char* name = e->Attribute("name");
        if (!name || !*name)
            return fail(e, "<timeline> without a name");
        out.name = name;
        const char* duration = e->Attribute("duration");
        if (!duration || !parseNumber(duration, out.duration) || out.duration < 0)
            return fail(e, "timeline '" + out.name + "': bad duration '" +
                               (duration ? duration : "") + "'");
        if (const char* autoplay = e->Attribute("autoplay"))
            if (!parseBoolean(autoplay, out.autoplay))
                return bad(e, "autoplay", autoplay);
        if (!onlyElements(e))
            return false;
        for (const auto* t = e->FirstChildElement(); t; t = t->NextSiblingElement()) {
            if (std::strcmp(t->Name(), "track") != 0)
                return fail(t, "<" + std::string(t->Name()) + "> in a <timeline>");
            TrackDesc track;
            if (!this->track(t, track))
                return false;
            out.tracks.push_back(std::move(track));
        }
        return true;
    }

    // The property has to be read before the keys, because it decides how their values are parsed.
    // Whether the named node exists is checked after the build, with the line kept here for the
    // message.
    bool track(const tinyxml2::XMLElement* e, TrackDesc& out) {
        out.line = e->GetLineNum();
        const char* node = e->Attribute("node");
        if (!node || !*node)
            return fail(e, "<track> without a node");
        out.nodeId = node;
        const char* property = e->Attribute("property");
        std::string_view p = property ? property : "";
        if (!lookUp(kTrackProperties, p, out.property))
            return fail(e, "unknown track property '" + std::string(p) + "'");
        if (!onlyElements(e))
            return false;
        for (const auto* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
            if (std::strcmp(k->Name(), "key") != 0)
                return fail(k, "<" + std::string(k->Name()) + "> in a <track>");
            Keyframe key;
            if (!this->key(k, out.property, key))
                return false;
            // Equal times are allowed, so 0, 0.5, 0.5 passes and 0.5, 0.2 does not. Keys are
            // stored in file order and not sorted, so this check is what keeps them in time order.
            if (!out.keys.empty() && key.time < out.keys.back().time)
                return fail(k, "key times must not decrease");
            out.keys.push_back(key);
        }
        return true;
    }

    // Stores each kind of value in the same float array: position and scale use two entries, the
    // others use the first.
    bool key(const tinyxml2::XMLElement* e, TrackProperty property, Keyframe& out) {
        const char* time = e->Attribute("time");
        if (!time || !parseNumber(time, out.time) || out.time < 0)
            return fail(e, "bad key time '" + std::string(time ? time : "") + "'");
        const char* value = e->Attribute("value");
        if (!value)
            return fail(e, "key without a value");
        bool ok = true;
        switch (property) {
        case TrackProperty::Position:
            ok = parseNumbers(value, out.value, 2, 2) == 2;
            break;
        case TrackProperty::Scale: {
            int n = parseNumbers(value, out.value, 1, 2);
            ok = n > 0;
            // As with the scale attribute, a single number stands for both axes.
            if (n == 1)
                out.value[1] = out.value[0];
            break;
        }
        case TrackProperty::Rotation:
            ok = parseNumber(value, out.value[0]);
            break;
        case TrackProperty::Opacity:
            // Parsed as a float, so a key may hold 127.5, whereas the opacity attribute of a node
            // must be a whole number.
            ok = parseNumber(value, out.value[0]) && out.value[0] >= 0 && out.value[0] <= 255;
            break;
        case TrackProperty::Visible: {
            bool visible = true;
            ok = parseBoolean(value, visible);
            // Visibility becomes 1 or 0 so that it fits the float array shared with the other
            // properties.
            out.value[0] = visible ? 1.0f : 0.0f;
            break;
        }
        }
        if (!ok)
            return fail(e, "bad key value '" + std::string(value) + "'");
        const char* easing = e->Attribute("easing");
        // A key that names no easing is linear.
        std::string_view name = easing ? easing : "linear";
        if (!lookUp(kEasings, name, out.easing))
            return fail(e, "unknown easing '" + std::string(name) + "'");
        return true;
    }
};

// ---- building nodes ---------------------------------------------------------------

// A picture for a sprite or a menu item: an asset path, or "frame:NAME".
Sprite* makePicture(const std::string& picture) {
    constexpr std::string_view kFrame = "frame:";
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix. "frame:hero.png" asks for the sprite frame "hero.png"; anything else is taken as an
    // asset path.
    if (picture.rfind(kFrame, 0) == 0)
        return Sprite::createWithSpriteFrameName(picture.substr(kFrame.size()));
    return Sprite::create(picture);
}

// Shows `picture` on a sprite made by a loader.
void setPicture(Sprite* sprite, const std::string& picture) {
    constexpr std::string_view kFrame = "frame:";
    if (picture.rfind(kFrame, 0) == 0) {
        std::string name = picture.substr(kFrame.size());
        // When the frame or the texture cannot be found, the sprite keeps whatever picture its
        // loader gave it, and the scene still loads.
        if (SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name))
            sprite->setDisplayFrame(frame);
        else
            log("scene: no sprite frame '%s'", name.c_str());
        return;
    }
    if (Texture2D* texture = TextureCache::shared().addImage(picture)) {
        sprite->setTexture(texture);
        // The whole picture, in texels (twice its points in a 2x variant).
        sprite->setTextureRect(Rect{0, 0, static_cast<float>(texture->getPixelsWide()),
                                    static_cast<float>(texture->getPixelsHigh())});
    }
}

// What the binding step needs to know about a node. The pointers own nothing: `desc` points into
// the description tree, and the nodes live through the root, so both must be kept until binding is
// done.
struct Built {
    Node* node;
    const ElementDesc* desc;
    Node* target; // nearest custom-class ancestor, null for the owner
};

class Builder {
public:
    // `ids` is the reader's own map, filled while building, so getNodeById works for the timelines
    // as soon as the build is over.
    Builder(NodeLoaderLibrary& library, std::unordered_map<std::string, Node*>& ids)
        : library_(library), ids_(ids) {}

    std::string error;
    int errorLine = 0;
    std::vector<Built> built; // document order

    bool fail(const ElementDesc& desc, std::string what) {
        error = std::move(what);
        errorLine = desc.line;
        return false;
    }

    // Makes the node, records it and then builds its children, so a parent comes before its
    // children in `built`. The first failure returns null through all levels and ends the build. A
    // new node is not retained here until addChild takes it; it relies on the autorelease it was
    // created with, so the pool must not be drained during a build.
    Node* build(const ElementDesc& desc, Node* target) {
        Node* node = desc.className.empty() ? makeStandard(desc) : makeCustom(desc);
        if (!node)
            return nullptr;
        if (!desc.id.empty()) {
            // emplace leaves an existing entry alone and reports it, so a repeated id is an error
            // and does not silently redirect tracks to the later node.
            if (!ids_.emplace(desc.id, node).second) {
                fail(desc, "a second node with id '" + desc.id + "'");
                return nullptr;
            }
        }
        applyCommon(desc, node);
        built.push_back({node, &desc, target});
        // A custom-class node becomes the target for its descendants but not for itself. With a
        // custom root holding a label, the label's member is offered to the root first, while the
        // root's own member goes to the owner.
        Node* childTarget = desc.className.empty() ? target : node;
        for (const ElementDesc& childDesc : desc.children) {
            Node* child = build(childDesc, childTarget);
            if (!child)
                return nullptr;
            // applyCommon has already set z and tag on the child; doing it there as well covers
            // the root, which is not added to a parent here.
            node->addChild(child, childDesc.z, childDesc.tag);
        }
        return node;
    }

private:
    // Missing pictures or fonts do not fail the scene: an empty sprite or a plain node takes the
    // place, so children and ids still work.
    Node* makeStandard(const ElementDesc& desc) {
        switch (desc.kind) {
        case Kind::Node:
            return Node::create();
        case Kind::Layer:
            return Layer::create();
        case Kind::ColorLayer:
            return LayerColor::create(Color4B{desc.color.r, desc.color.g, desc.color.b,
                                              static_cast<std::uint8_t>(desc.opacity)});
        case Kind::Sprite:
            if (!desc.picture.empty())
                if (Sprite* sprite = makePicture(desc.picture))
                    return sprite;
            return Sprite::create(); // a missing picture was traced by the sprite
        case Kind::Label:
            if (Label* label = Label::create(desc.text, desc.font, desc.fontSize))
                return label;
            // A label element can therefore end up as a node that is no Label. Later steps must
            // use Node's methods on it and must not cast it unchecked.
            return Node::create(); // no font: traced by the label
        case Kind::Menu:
            return Menu::create();
        case Kind::MenuItem: {
            // Without a usable normal picture the item becomes a plain MenuItem, and the selected
            // and disabled pictures are not loaded. The handler is null in both cases and is set
            // when callbacks are bound.
            Sprite* normal = desc.normal.empty() ? nullptr : makePicture(desc.normal);
            if (normal) {
                Sprite* selected = desc.selected.empty() ? nullptr : makePicture(desc.selected);
                Sprite* disabled = desc.disabled.empty() ? nullptr : makePicture(desc.disabled);
                return MenuItemSprite::create(normal, selected, disabled, nullptr);
            }
            return MenuItem::create(nullptr);
        }
        }
        return nullptr;
    }

    Node* makeCustom(const ElementDesc& desc) {
        NodeLoader* loader = library_.getNodeLoader(desc.className);
        if (!loader) {
            fail(desc, "no loader for class '" + desc.className + "'");
            return nullptr;
        }
        Node* node = loader->createNode(desc.className);
        if (!node) {
            fail(desc, "the loader of class '" + desc.className + "' made no node");
            return nullptr;
        }
        // A class derived from the element's kind passes as well, and for a <node> element any
        // node will do. The binding step casts menu items without a test and relies on this check.
        bool fits = true;
        switch (desc.kind) {
        case Kind::Node:
            break;
        case Kind::Layer:
            fits = dynamic_cast<Layer*>(node) != nullptr;
            break;
        case Kind::ColorLayer:
            fits = dynamic_cast<LayerColor*>(node) != nullptr;
            break;
        case Kind::Sprite:
            fits = dynamic_cast<Sprite*>(node) != nullptr;
            break;
        case Kind::Label:
            fits = dynamic_cast<Label*>(node) != nullptr;
            break;
        case Kind::Menu:
            fits = dynamic_cast<Menu*>(node) != nullptr;
            break;
        case Kind::MenuItem:
            fits = dynamic_cast<MenuItem*>(node) != nullptr;
            break;
        }
        if (!fits) {
            fail(desc, "the loader of class '" + desc.className + "' made a node that is no " +
                           kKinds[static_cast<int>(desc.kind)].name);
            return nullptr;
        }
        // The kind-specific content the standard node gets at creation.
        if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && !desc.picture.empty())
            setPicture(sprite, desc.picture);
        // applyCommon sets the colour of labels only, so a colour layer made by a loader has to
        // get its colour here. The standard one receives it at creation.
        if (desc.kind == Kind::ColorLayer)
            node->setColor(desc.color);
        // The element's kind is tested too, because a Label subclass may stand under a plain
        // <node> element. That element cannot carry label attributes, and its defaults would
        // overwrite the text and font the class chose itself.
        if (auto* label = dynamic_cast<Label*>(node); label && desc.kind == Kind::Label) {
            label->setFontName(desc.font);
            label->setFontSize(desc.fontSize);
            label->setString(desc.text);
            label->setColor(desc.color);
        }
        // A loader may return a MenuItem that is not a MenuItemSprite; it passes the kind check,
        // but the picture attributes have no effect on it.
        if (auto* item = dynamic_cast<MenuItemSprite*>(node); item && !desc.normal.empty()) {
            if (Sprite* normal = makePicture(desc.normal))
                item->setNormalImage(normal);
            if (!desc.selected.empty())
                item->setSelectedImage(makePicture(desc.selected));
            if (!desc.disabled.empty())
                item->setDisabledImage(makePicture(desc.disabled));
        }
        return node;
    }

    // Size, anchor, position, scale and rotation are touched only when they have a value, so a
    // custom class keeps its own. Opacity, visibility, z and tag are set regardless: a class that
    // hides itself in create() is visible again unless the file says visible="false".
    static void applyCommon(const ElementDesc& desc, Node* node) {
        if (desc.size)
            node->setContentSize(*desc.size);
        if (desc.anchor)
            node->setAnchorPoint(*desc.anchor);
        if (desc.position)
            node->setPosition(*desc.position);
        if (desc.scale) {
            node->setScaleX(desc.scale->x);
            node->setScaleY(desc.scale->y);
        }
        if (desc.rotation)
            node->setRotation(*desc.rotation);
        node->setOpacity(static_cast<std::uint8_t>(desc.opacity));
        if (desc.kind == Kind::Label)
            node->setColor(desc.color);
        node->setVisible(desc.visible);
        node->setZOrder(desc.z);
        node->setTag(desc.tag);
        // A menu item with a callback is named after the callback even if it has an id. Looking it
        // up by id still works, because getNodeById uses the map and not the node's name.
        if (desc.kind == Kind::MenuItem && !desc.callback.empty())
            node->setName(desc.callback);
        else if (!desc.id.empty())
            node->setName(desc.id);
    }

    NodeLoaderLibrary& library_;
    std::unordered_map<std::string, Node*>& ids_;
};

// ---- binding ---------------------------------------------------------------------

bool assign(Ref* target, const std::string& member, Node* node) {
    // dynamic_cast gives null both for a null target and for one that does not implement the
    // interface, so a scene read without an owner needs no special case.
    auto* assigner = dynamic_cast<MemberAssigner*>(target);
    return assigner && assigner->onAssignMember(target, member, node);
}

std::function<void(Node*)> resolve(Ref* target, const std::string& name) {
    auto* resolver = dynamic_cast<CallbackResolver*>(target);
    // The null turns into an empty function, which the caller tests in the same way as a resolver
    // that knows no such name.
    return resolver ? resolver->resolveMenuItemCallback(target, name) : nullptr;
}

} // namespace

SceneReader::SceneReader(NodeLoaderLibrary& library) : library_(library) {}

Node* SceneReader::getNodeById(const std::string& id) const {
    auto it = nodesById_.find(id);
    return it == nodesById_.end() ? nullptr : it->second;
}

Node* SceneReader::readNodeGraphFromFile(const std::string& filename, Ref* owner) {
    // Cleared before the file is loaded, so that a missing file does not leave the manager and ids
    // of an earlier read behind. readNodeGraphFromData clears them again because it can also be
    // called directly.
    manager_ = nullptr;
    nodesById_.clear();
    auto bytes = FileUtils::shared().getFileData(filename); // traces when missing
    if (!bytes)
        return nullptr;
    return readNodeGraphFromData(*bytes, filename, owner);
}

Node* SceneReader::readNodeGraphFromData(std::span<const std::uint8_t> bytes,
                                         const std::string& name, Ref* owner) {
    manager_ = nullptr;
    nodesById_.clear();
    // The id map may already point at nodes of a tree that is about to be released, so each
    // failure empties it. The declared return type lets callers write `return failed(...)`
    // although the lambda returns a plain nullptr.
    auto failed = [&](int line, const std::string& what) -> Node* {
        log("scene: cannot read '%s': line %d: %s", name.c_str(), line, what.c_str());
        nodesById_.clear();
        return nullptr;
    };

    // 1. Read and check the whole file.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // The size is passed along, so the bytes need no terminating zero.
    if (document.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) !=
        tinyxml2::XML_SUCCESS) {
        const char* what = document.ErrorStr();
        return failed(document.ErrorLineNum(), what ? what : "broken XML");
    }
    Parser parser;
    ElementDesc rootDesc;
    std::vector<TimelineDesc> timelineDescs;
    if (!parser.document(document, rootDesc, timelineDescs))
        return failed(parser.errorLine, parser.error);
    std::unordered_set<std::string> timelineNames;
    int autoplays = 0;
    for (const TimelineDesc& t : timelineDescs) {
        // Timelines are started by name, so a second one with the same name could not be told
        // apart from the first.
        if (!timelineNames.insert(t.name).second)
            return failed(t.line, "a second timeline named '" + t.name + "'");
        // The flag counts as 0 or 1, and the error therefore carries the line of the second
        // autoplay timeline.
        autoplays += t.autoplay;
        if (autoplays > 1)
            return failed(t.line, "more than one autoplay timeline");
    }

    // 2. Build every node; nothing is bound yet, so a failure leaves no trace
    //    in the owner.
    Builder builder(library_, nodesById_);
    // Holds the tree for the rest of the function. If a timeline below turns out to be wrong,
    // returning lets go of the root and the nodes under it.
    RefPtr<Node> root = builder.build(rootDesc, nullptr);
    if (!root)
        return failed(builder.errorLine, builder.error);

    RefPtr<AnimationManager> manager = AnimationManager::create();
    manager->setRootNode(root);
    for (const TimelineDesc& t : timelineDescs) {
        Timeline timeline;
        timeline.name = t.name;
        timeline.duration = t.duration;
        timeline.autoplay = t.autoplay;
        for (const TrackDesc& trackDesc : t.tracks) {
            // A track can reach only nodes that carry an id. One unknown id rejects the whole
            // file, and this is the last check that can do so.
            Node* node = getNodeById(trackDesc.nodeId);
            if (!node)
                return failed(trackDesc.line, "timeline '" + t.name + "' names no node with id '" +
                                                  trackDesc.nodeId + "'");
            timeline.tracks.push_back({node, trackDesc.property, trackDesc.keys});
        }
        manager->addSequence(std::move(timeline));
    }
    // Traced only now, when the file can no longer fail, so a rejected file reports its error
    // without these messages.
    for (const std::string& line : parser.ignored)
        log("scene: '%s': %s", name.c_str(), line.c_str());

    // 3. Bind members and callbacks, in document order.
    for (const Built& b : builder.built) {
        // The nearest custom-class ancestor is asked first and the owner second. When there is no
        // such ancestor the target is the owner itself, and the `target != owner` tests keep it
        // from being asked twice.
        Ref* target = b.target ? static_cast<Ref*>(b.target) : owner;
        if (!b.desc->member.empty()) {
            bool taken = assign(target, b.desc->member, b.node) ||
                         (target != owner && assign(owner, b.desc->member, b.node));
            if (!taken)
                log("scene: '%s': line %d: member '%s' was not bound", name.c_str(), b.desc->line,
                    b.desc->member.c_str());
        }
        if (b.desc->kind == Kind::MenuItem && !b.desc->callback.empty()) {
            auto handler = resolve(target, b.desc->callback);
            if (!handler && target != owner)
                handler = resolve(owner, b.desc->callback);
            // The unchecked cast holds because both ways of making a node for a <menuitem> yield a
            // MenuItem: makeStandard creates one, and makeCustom refuses anything else. A missing
            // handler is traced and the item stays without one.
            if (handler)
                static_cast<MenuItem*>(b.node)->setHandler(std::move(handler));
            else
                log("scene: '%s': line %d: no handler for callback '%s'", name.c_str(),
                    b.desc->line, b.desc->callback.c_str());
        }
    }

    // Published only after success. While members and callbacks are being bound, manager_ is still
    // null.
    manager_ = manager;
    // Started after binding because a timeline applies its values at time 0 at once. The owner is
    // thus handed nodes that still have the attributes from the file, and the timeline's starting
    // values then take effect over them.
    std::string autoplay = manager->getAutoPlaySequenceName();
    if (!autoplay.empty())
        manager->runAnimations(autoplay);
    // The local reference ends with the function, so a caller that wants to keep the tree must
    // retain it or add it to a parent.
    return root;
}

} // namespace ze
