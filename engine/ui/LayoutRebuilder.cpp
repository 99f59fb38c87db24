/*
 * Lays out a whole tree of rectangles, starting from the topmost one above the given rectangle.
 * The tree is flattened into a list with parents before their children, so walking it backwards
 * measures children first and walking it forwards places parents first. Each axis makes both
 * walks, and the height pass reads rectangles whose widths the first pass has already set.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Entity.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace hx::ui {

namespace {

// Children are held as indices because the list grows while it is collected, which would break
// pointers into it. The sizes belong to the axis in progress and are overwritten by the next pass.
struct Node {
    RectTransform* rect;
    LayoutGroup* group;                // enabled group, or nullptr
    std::vector<std::size_t> children; // laid-out children (indices into the node list)
    LayoutSizes sizes;
};

LayoutGroup* enabledGroup(Entity& e) {
    auto* g = e.getComponent<LayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

bool ignored(Entity& e) {
    auto* le = e.getComponent<LayoutElement>();
    return le && le->enabled() && le->ignoreLayout;
}

std::size_t collect(Entity& e, std::vector<Node>& nodes) {
    std::size_t index = nodes.size();
    nodes.push_back({e.getComponent<RectTransform>(), enabledGroup(e), {}, {}});
    for (std::size_t i = 0; i < e.childCount(); ++i) {
        Entity* c = e.child(i);
        // Skipping a child here leaves out its whole subtree as well.
        if (!c->activeInHierarchy() || !c->getComponent<RectTransform>()) {
            continue;
        }
        std::size_t ci = collect(*c, nodes);
        // An ignored child stays in the node list, so its own subtree is still laid out; its
        // parent's group just doesn't measure or place it.
        if (!ignored(*c)) {
            // The node is looked up again by index because the recursive call may have moved the
            // list's storage.
            nodes[index].children.push_back(ci);
        }
    }
    return index;
}

LayoutSizes ownSizes(Node& n, int axis, std::vector<Node>& nodes) {
    LayoutSizes s;
    Entity& e = *n.rect->entity();
    if (n.group) {
        std::vector<LayoutChild> kids;
        for (std::size_t ci : n.children) {
            kids.push_back({nodes[ci].rect, nodes[ci].sizes});
        }
        s = n.group->calcSizes(axis, kids, n.rect->rect());
    } else {
        for (const auto& c : e.components()) {
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) {
                // Several graphics on one object don't add up: the largest request counts.
                s.preferred = std::max(s.preferred, g->preferredSize(axis));
                s.min = std::max(s.min, g->minSize(axis));
            }
        }
    }
    if (auto* le = e.getComponent<LayoutElement>(); le && le->enabled()) {
        float mn = axis == 0 ? le->minWidth : le->minHeight;
        float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
        float fx = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        // Zero is a real setting and replaces the measured value; a negative one leaves it.
        if (mn >= 0) {
            s.min = mn;
        }
        if (pr >= 0) {
            s.preferred = pr;
        }
        if (fx >= 0) {
            s.flexible = fx;
        }
    }
    // A minimum of 50 with a preferred size of 30 yields a preferred size of 50.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

void layoutAxis(std::vector<Node>& nodes, int axis) {
    for (std::size_t i = nodes.size(); i-- > 0;) { // children come after their parent
        nodes[i].sizes = ownSizes(nodes[i], axis, nodes);
    }
    for (Node& n : nodes) {
        // The fitter resizes the object before its group reads the rectangle, so the children are
        // placed within the fitted size.
        if (auto* f = n.rect->getComponent<ContentSizeFitter>(); f && f->enabled()) {
            FitMode mode = axis == 0 ? f->horizontalFit : f->verticalFit;
            if (mode != FitMode::Unconstrained) {
                n.rect->setSize(axis, mode == FitMode::MinSize ? n.sizes.min : n.sizes.preferred);
            }
        }
        if (n.group) {
            std::vector<LayoutChild> kids;
            for (std::size_t ci : n.children) {
                kids.push_back({nodes[ci].rect, nodes[ci].sizes});
            }
            n.group->setChildren(axis, kids, n.rect->rect());
        }
    }
}

} // namespace

void LayoutRebuilder::rebuildNow(RectTransform& rect) {
    RectTransform* root = &rect;
    for (Entity* e = rect.entity()->parent(); e; e = e->parent()) {
        if (auto* rt = e->getComponent<RectTransform>()) {
            root = rt;
        } else {
            // An ancestor without a RectTransform ends the climb, even if there are more
            // rectangles above it.
            break;
        }
    }
    if (!root->entity()->activeInHierarchy()) {
        return;
    }
    std::vector<Node> nodes;
    collect(*root->entity(), nodes);
    layoutAxis(nodes, 0);
    layoutAxis(nodes, 1);
}

} // namespace hx::ui
