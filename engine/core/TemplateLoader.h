#pragma once

#include "engine/core/Template.h"

#include <memory>
#include <string>
#include <string_view>

namespace hx {

class ComponentRegistry;

// Templates from data. A template file is one object tree:
//
//     {"name": "Banner", "tag": "UI", "layer": 5, "active": true,
//      "position": [0, 1, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1],      // rotation: euler degrees
//      "components": [{"type": "SpriteRenderer", "fields": {"spriteName": "AB/ui.tu:Frame"}}],
//      "children": [{"name": "Label", "components": [...]}]}
//
// Every key is optional except a child's "name"; the rest keep the defaults of Template::create and
// addComponent. Component fields go through the record serialiser (enums by name, unknown fields are
// errors); assets are named by the strings the components already hold (spriteName, clipRef, ...). A
// handle field holds the path of its target relative to the root ("" the root, "Panel/Title"), resolved
// once the whole tree is built. Any error - bad JSON, an unknown type or field, a wrong shape, a path
// that leads nowhere - makes read() return nullptr with a message naming the file and the place in the
// tree; nothing is half built.
class TemplateLoader {
public:
    explicit TemplateLoader(const ComponentRegistry& registry) : registry_(registry) {}

    // `fileName` only labels messages.
    std::shared_ptr<Template> read(std::string_view bytes, std::string_view fileName,
                                   std::string* error) const;
    // An archive object, "AB/ui.wenjian:Banner" (the object name as stored, e.g. "Banner.json").
    std::shared_ptr<Template> load(std::string_view archiveAndObject, std::string* error) const;
    // The file form of a template; false (and a message) if one of its components is not registered.
    bool write(const Template& tpl, std::string& out, std::string* error, bool pretty = true) const;

private:
    const ComponentRegistry& registry_;
};

} // namespace hx
