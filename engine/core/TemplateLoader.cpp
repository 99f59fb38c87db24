/*
 * Turns JSON text into a template tree and back. Reading walks the nodes recursively, creating
 * entities and components as it goes, while handle fields leave their target paths in a pending
 * list. Once the tree is complete those paths are bound, because a handle may point at a node that
 * comes later in the text. ReadState travels through the whole walk and holds the first error; a
 * failure at any level unwinds as false and the tree is dropped. Writing is a single recursive
 * pass that stops at the first unregistered component.
 */
#include "engine/core/TemplateLoader.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/HandlePaths.h"
#include "engine/platform/Archives.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"

#include <cmath>

namespace hx {

namespace {

// A tree deeper than this is not a template anyone wrote (and would exhaust the stack).
constexpr int kMaxTreeDepth = 64;

// The state of one read, shared by the recursive calls. The text is a view, so the bytes must
// outlive the read, and it must be the same text the main reader runs on, because readComponent
// cuts it by that reader's offsets.
struct ReadState {
    const ComponentRegistry& registry;
    std::string_view text;
    std::string file;
    std::string error;
    HandlePaths paths;

    // Keeps only the first message, so an outer caller cannot replace the more precise inner one.
    // It returns false in every case, which lets callers fail and return in one statement. File
    // "a.json", place "Menu" and message "no 'type'" give "a.json: Menu: no 'type'".
    bool fail(const std::string& place, const std::string& message) {
        if (error.empty()) {
            error = file + ": " + (place.empty() ? "" : place + ": ") + message;
        }
        return false;
    }
    // A reader failure, with its field path and message ("field 'a.b': ...", "unknown field" turned
    // round so the field comes first).
    bool failFrom(const JsonReader& in, const std::string& place) {
        std::string message = in.errorMessage();
        std::string field = in.errorPath();
        const std::string unknown = "unknown field \"";
        // For the message unknown field "colour", the prefix has 15 characters and the whole has
        // 22, so substr(15, 6) takes out colour. The result then starts with field 'colour':
        // unknown field.
        if (field.empty() && message.starts_with(unknown) && message.ends_with("\"")) {
            field = message.substr(unknown.size(), message.size() - unknown.size() - 1);
            message = "unknown field";
        }
        if (!field.empty()) {
            message = "field '" + field + "': " + message;
        }
        return fail(place, message + " (offset " + std::to_string(in.errorOffset()) + ")");
    }
};

std::string childPlace(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// Works in two passes: the loop collects the type name and the byte range of the fields, then a
// second reader parses that range once the type is known. Keys may therefore come in either order.
// Without "fields" the component keeps its defaults.
bool readComponent(ReadState& s, JsonReader& in, Entity& e, const std::string& place) {
    if (!in.beginObject()) {
        return s.failFrom(in, place);
    }
    std::string type;
    bool hasType = false;
    std::size_t fieldsBegin = 0, fieldsEnd = 0;
    bool hasFields = false;
    std::string_view key;
    while (in.nextKey(key)) {
        if (key == "type") {
            if (!in.readString(type)) {
                return s.failFrom(in, place);
            }
            hasType = true;
        } else if (key == "fields") {
            // Kept as text: the type may come after it, and the fields need the type to be read.
            if (in.peek() != JsonToken::ObjectBegin) {
                // A failed peek also differs from ObjectBegin, so ok() tells a value of the wrong
                // kind from broken JSON.
                return in.ok() ? s.fail(place, "'fields' must be an object") : s.failFrom(in, place);
            }
            fieldsBegin = in.offset();
            if (!in.skipValue()) {
                return s.failFrom(in, place);
            }
            fieldsEnd = in.offset();
            hasFields = true;
        } else {
            return s.fail(place, "unknown key '" + std::string(key) + "'");
        }
    }
    if (!in.ok()) {
        return s.failFrom(in, place);
    }
    if (!hasType) {
        return s.fail(place, "no 'type'");
    }
    const ComponentRegistry::Type* t = s.registry.find(type);
    const std::string named = place + " (" + type + ")";
    if (!t) {
        return s.fail(named, "unknown component type");
    }
    // The component joins the entity before its fields are read, so a failure below leaves it
    // there half set; read() then discards the whole tree.
    Component* c = t->add(e);
    if (!hasFields) {
        return true;
    }
    // Entries below this index belong to components read earlier and already carry their own
    // place. With 2 entries before and 3 after, only entry 2 is labelled with this component.
    const std::size_t pendingBefore = s.paths.pending().size();
    JsonReader fields(s.text.substr(fieldsBegin, fieldsEnd - fieldsBegin));
    // finish() must succeed too, so the slice has to hold the one object and nothing more.
    if (!t->read(fields, *c, ComponentRegistry::kOptions) || !fields.finish()) {
        return s.failFrom(fields, named);
    }
    for (std::size_t i = pendingBefore; i < s.paths.pending().size(); ++i) {
        s.paths.pending()[i].where = named;
    }
    return true;
}

bool readVec3(ReadState& s, JsonReader& in, Vec3& v, const std::string& place, std::string_view key) {
    if (!readJson(in, v, ComponentRegistry::kOptions)) {
        return s.fail(place, std::string(key) + ": " + in.errorMessage());
    }
    return true;
}

// `parent` is the parent's place in the tree (empty for the root), `unnamed` the place to report until the
// node's name has been read.
bool readNode(ReadState& s, JsonReader& in, Entity& e, const std::string& parent, const std::string& unnamed,
              int depth, bool root) {
    // The root has depth 0 and each child one more, so depth 64 still passes and depth 65 fails.
    // The check comes before any recursion into this node's children.
    if (depth > kMaxTreeDepth) {
        return s.fail(unnamed, "the tree is nested too deeply");
    }
    if (!in.beginObject()) {
        return s.failFrom(in, unnamed);
    }
    std::string_view key;
    // Until "name" has been read, errors use the position in the parent, such as
    // "Menu/children[0]"; after that they use the name, such as "Menu/Title". Key order thus
    // changes the wording of messages, not the result.
    std::string here = unnamed;
    std::size_t componentIndex = 0;
    while (in.nextKey(key)) {
        if (key == "name") {
            std::string name;
            if (!in.readString(name)) {
                return s.failFrom(in, here);
            }
            // Handle paths separate names with '/', so a name holding one could not be told from
            // two levels. Refusing empty names also lets the parent use an empty name to mean that
            // none was given.
            if (name.empty() || name.find('/') != std::string::npos) {
                return s.fail(here, "a name must be non-empty and without '/'");
            }
            e.setName(name);
            // Children are named by their parent's path; the root by its own name.
            here = root ? name : childPlace(parent, name);
        } else if (key == "tag") {
            std::string tag;
            if (!in.readString(tag)) {
                return s.failFrom(in, here);
            }
            e.setTag(std::move(tag));
        } else if (key == "layer") {
            int layer = 0;
            if (!readJson(in, layer)) {
                return s.failFrom(in, here);
            }
            if (layer < 0 || layer > 31) {
                return s.fail(here, "layer " + std::to_string(layer) + " is not in 0..31");
            }
            e.setLayer(layer);
        } else if (key == "active") {
            bool active = true;
            if (!in.readBool(active)) {
                return s.failFrom(in, here);
            }
            e.setActive(active);
        } else if (key == "position" || key == "rotation" || key == "scale") {
            // The value starts as the neutral one for its key: ones for scale, zeros for position
            // and rotation.
            Vec3 v = key == "scale" ? Vec3{1, 1, 1} : Vec3{};
            if (!readVec3(s, in, v, here, key)) {
                return false;
            }
            if (key == "position") {
                e.transform().setLocalPosition(v);
            } else if (key == "rotation") {
                e.transform().setLocalEulerAngles(v);
            } else {
                e.transform().setLocalScale(v);
            }
        } else if (key == "components") {
            if (!in.beginArray()) {
                return s.failFrom(in, here);
            }
            // The loop also ends when the reader fails; the ok() check after the key chain tells
            // that from the real end of the array.
            while (in.nextElement()) {
                if (!readComponent(s, in, e,
                                   here + "/components[" + std::to_string(componentIndex++) + "]")) {
                    return false;
                }
            }
        } else if (key == "children") {
            if (!in.beginArray()) {
                return s.failFrom(in, here);
            }
            std::size_t index = 0;
            while (in.nextElement()) {
                // The child is attached under an empty name first and renamed by readNode. Since
                // readNode refuses an empty name, one that is still empty afterwards means the key
                // was absent.
                Entity* child = e.createChild("");
                const std::string childAt = here + "/children[" + std::to_string(index++) + "]";
                if (!readNode(s, in, *child, here, childAt, depth + 1, false)) {
                    return false;
                }
                if (child->name().empty()) {
                    return s.fail(childAt, "no 'name'");
                }
            }
        } else {
            return s.fail(here, "unknown key '" + std::string(key) + "'");
        }
        if (!in.ok()) {
            return s.failFrom(in, here);
        }
    }
    // nextKey returns false both at the closing brace and on an error, so this check separates the
    // two.
    if (!in.ok()) {
        return s.failFrom(in, here);
    }
    return true;
}

// The object at `path` below `root` ("" is the root): findChild, as the handle's writer named it.
Entity* resolve(Entity& root, const std::string& path) {
    if (path.empty()) {
        return &root;
    }
    return root.findChild(path);
}

} // namespace

std::shared_ptr<Template> TemplateLoader::read(std::string_view bytes, std::string_view fileName,
                                               std::string* error) const {
    // A UTF-8 byte order mark is dropped before the state and the reader are set up, so both see
    // the same text and their offsets agree.
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    ReadState s{registry_, bytes, std::string(fileName), {}, HandlePaths()};
    // The root keeps the name "Template" when the data gives none; unlike a child, it may go
    // unnamed.
    std::shared_ptr<Template> tpl = Template::create("Template");
    JsonReader in(bytes);
    bool ok = readNode(s, in, tpl->root(), "", "", 0, true);
    // Content left after the root object makes the read fail, even though the tree itself was
    // built.
    if (ok && !in.finish()) {
        ok = s.failFrom(in, tpl->name());
    }
    if (ok) {
        // Runs only after the full tree exists, so a path may lead to a node that follows the
        // handle in the text. The messages use the place stored by readComponent, as the walk's
        // own position is gone by now. The first path that cannot be bound ends the loop.
        for (HandlePaths::Pending& p : s.paths.pending()) {
            Entity* target = resolve(tpl->root(), p.path);
            if (!target) {
                ok = s.fail(p.where, "no object at path \"" + p.path + "\"");
                break;
            }
            if (!p.bind(*target)) {
                ok = s.fail(p.where,
                            "the object at path \"" + p.path + "\" has no component of the handle's type");
                break;
            }
        }
    }
    if (!ok) {
        // A null error pointer is allowed and just loses the message. The fallback text covers a
        // failure that recorded none.
        if (error) {
            *error = s.error.empty() ? std::string(fileName) + ": unreadable template" : s.error;
        }
        return nullptr;
    }
    return tpl;
}

// Splits at the last colon, so the archive part may itself contain one while the object part
// cannot. "AB/ui:Banner" has it at index 5 and gives "AB/ui" and "Banner"; "AB/ui:" is refused
// because nothing follows the colon.
std::shared_ptr<Template> TemplateLoader::load(std::string_view archiveAndObject, std::string* error) const {
    const std::size_t colon = archiveAndObject.rfind(':');
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == archiveAndObject.size()) {
        if (error) {
            *error = std::string(archiveAndObject) + ": expected \"archive:object\"";
        }
        return nullptr;
    }
    const std::string archive(archiveAndObject.substr(0, colon));
    const std::string_view object = archiveAndObject.substr(colon + 1);
    std::optional<std::string> bytes = Archives::read(archive, object);
    if (!bytes) {
        if (error) {
            *error = std::string(archiveAndObject) + ": no such archive object";
        }
        return nullptr;
    }
    // The full "archive:object" string serves as the file label in messages.
    return read(*bytes, archiveAndObject, error);
}

namespace {

// Writes the keys that readNode accepts, including those still at their defaults. On failure it
// returns with objects and arrays still open, so the output is not a complete document and must
// not be used.
bool writeNode(const ComponentRegistry& registry, JsonWriter& out, const Entity& e, const std::string& place,
               std::string* error) {
    out.beginObject();
    out.key("name");
    out.string(e.name());
    out.key("tag");
    out.string(e.tag());
    out.key("layer");
    out.integer(e.layer());
    out.key("active");
    out.boolean(e.activeSelf());
    out.key("position");
    appendJson(out, e.transform().localPosition());
    out.key("rotation");
    // Quaternion to euler and back drifts in the last digits; a thousandth of a degree keeps files stable.
    Vec3 euler = e.transform().localEulerAngles();
    // An angle of 89.99997 becomes 89999.97, rounds to 90000 and is written as 90. A tiny negative
    // such as -0.0001 rounds to negative zero, and adding 0.0f turns that into plain zero.
    for (float* f : {&euler.x, &euler.y, &euler.z}) {
        *f = std::round(*f * 1000.0f) / 1000.0f + 0.0f;
    }
    appendJson(out, euler);
    out.key("scale");
    appendJson(out, e.transform().localScale());
    out.key("components");
    out.beginArray();
    for (const auto& c : e.components()) {
        // Looked up by the component object here, while reading looks up by name; the name written
        // below comes from the registry entry.
        const ComponentRegistry::Type* t = registry.find(*c);
        if (!t) {
            if (error) {
                *error = place + ": component " + std::string(c->typeName()) + " is not registered";
            }
            return false;
        }
        out.beginObject();
        out.key("type");
        out.string(t->name);
        out.key("fields");
        t->write(out, *c, ComponentRegistry::kOptions);
        out.endObject();
    }
    out.endArray();
    out.key("children");
    out.beginArray();
    for (std::size_t i = 0; i < e.childCount(); ++i) {
        const Entity& child = *e.child(i);
        if (!writeNode(registry, out, child, place + "/" + child.name(), error)) {
            return false;
        }
    }
    out.endArray();
    out.endObject();
    return true;
}

} // namespace

bool TemplateLoader::write(const Template& tpl, std::string& out, std::string* error, bool pretty) const {
    out.clear();
    // Declared before the walk so that it lives until the last component has been written,
    // although it is not passed to writeNode.
    HandlePaths paths(&tpl.root());
    JsonWriter writer(out, pretty);
    return writeNode(registry_, writer, tpl.root(), tpl.name(), error);
}

} // namespace hx
