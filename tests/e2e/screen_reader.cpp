#include "screen_reader.h"

#include <chrono>
#include <thread>
#include <utility>

namespace velmora::test {
namespace {

// A call's text answer, the error (if any) dropped: a failed call reads as empty.
std::string Text(gchar* text, GError* error) {
    if (error != nullptr) g_error_free(error);
    if (text == nullptr) return {};
    std::string result(text);
    g_free(text);
    return result;
}

std::string OnOneLine(std::string text) {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.replace(at, 1, "\\n");
    return text;
}

}  // namespace

TAccessibleObject::~TAccessibleObject() {
    if (object_ != nullptr) g_object_unref(object_);
}

TAccessibleObject::TAccessibleObject(TAccessibleObject&& other) noexcept
    : object_(std::exchange(other.object_, nullptr)) {}

std::string TAccessibleObject::Role() const {
    GError* error = nullptr;
    gchar* role = atspi_accessible_get_role_name(object_, &error);
    return Text(role, error);
}

std::string TAccessibleObject::Name() const {
    GError* error = nullptr;
    gchar* name = atspi_accessible_get_name(object_, &error);
    return Text(name, error);
}

bool TAccessibleObject::Has(AtspiStateType state) const {
    AtspiStateSet* states = atspi_accessible_get_state_set(object_);
    const bool has = atspi_state_set_contains(states, state) != FALSE;
    g_object_unref(states);
    return has;
}

std::vector<std::string> TAccessibleObject::Actions() const {
    std::vector<std::string> names;
    AtspiAction* action = atspi_accessible_get_action_iface(object_);
    if (action == nullptr) return names;
    GError* error = nullptr;
    const gint count = atspi_action_get_n_actions(action, &error);
    if (error != nullptr) g_error_free(error);
    for (gint index = 0; index < count; ++index) {
        // Text has freed the previous error, and GLib expects a null pointer before each call.
        error = nullptr;
        gchar* name = atspi_action_get_action_name(action, index, &error);
        // A name that can't be read still takes its place as an empty string, so that a position
        // in the list stays the action's index, which Do relies on.
        names.push_back(Text(name, error));
    }
    g_object_unref(action);
    return names;
}

std::array<int, 4> TAccessibleObject::Extents() const {
    AtspiComponent* component = atspi_accessible_get_component_iface(object_);
    if (component == nullptr) return {-1, -1, -1, -1};
    GError* error = nullptr;
    AtspiRect* rect = atspi_component_get_extents(component, ATSPI_COORD_TYPE_WINDOW, &error);
    g_object_unref(component);
    if (error != nullptr) g_error_free(error);
    if (rect == nullptr) return {-1, -1, -1, -1};
    const std::array<int, 4> extents{rect->x, rect->y, rect->width, rect->height};
    g_free(rect);
    return extents;
}

std::vector<TAccessibleObject> TAccessibleObject::Children() const {
    std::vector<TAccessibleObject> children;
    GError* error = nullptr;
    const gint count = atspi_accessible_get_child_count(object_, &error);
    if (error != nullptr) g_error_free(error);
    for (gint index = 0; index < count; ++index) {
        error = nullptr;
        AtspiAccessible* child = atspi_accessible_get_child_at_index(object_, index, &error);
        if (error != nullptr) g_error_free(error);
        // A child that can't be fetched, such as one gone since the count was taken, is left out,
        // so the list can be shorter than count.
        if (child != nullptr) children.emplace_back(child);
    }
    return children;
}

pid_t TAccessibleObject::ProcessId() const {
    GError* error = nullptr;
    const guint pid = atspi_accessible_get_process_id(object_, &error);
    if (error != nullptr) {
        g_error_free(error);
        return -1;
    }
    return static_cast<pid_t>(pid);
}

bool TAccessibleObject::Do(const std::string& name) const {
    const std::vector<std::string> names = Actions();
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] != name) continue;
        AtspiAction* action = atspi_accessible_get_action_iface(object_);
        GError* error = nullptr;
        const bool done = atspi_action_do_action(action, static_cast<gint>(index), &error) != FALSE;
        if (error != nullptr) g_error_free(error);
        g_object_unref(action);
        // The first action of that name decides, even when it fails.
        return done;
    }
    return false;
}

std::optional<TAccessibleObject> TAccessibleObject::Find(const std::string& role, const std::string& name) const {
    for (TAccessibleObject& child : Children()) {
        // A child is checked before its own descendants. Moving it out leaves a null wrapper in
        // the list, which is destroyed harmlessly on return.
        if (child.Role() == role && child.Name() == name) return std::move(child);
        if (auto found = child.Find(role, name)) return found;
    }
    return std::nullopt;
}

std::string TAccessibleObject::Tree(int depth) const {
    std::string line =
        std::string(2 * static_cast<std::size_t>(depth), ' ') + Role() + " \"" + OnOneLine(Name()) + "\"";
    if (Has(ATSPI_STATE_FOCUSED)) line += " [focused]";
    if (Has(ATSPI_STATE_IS_DEFAULT)) line += " [default]";
    const std::vector<std::string> actions = Actions();
    for (std::size_t index = 0; index < actions.size(); ++index) line += (index == 0 ? " (" : ", ") + actions[index];
    if (!actions.empty()) line += ")";
    line += "\n";
    for (const TAccessibleObject& child : Children()) line += child.Tree(depth + 1);
    return line;
}

void StartScreenReader() {
    atspi_init();
    // Nothing kept: this process runs no main loop, so the change events that would keep a cache
    // true are never read.
    AtspiAccessible* desktop = atspi_get_desktop(0);
    atspi_accessible_set_cache_mask(desktop, ATSPI_CACHE_NONE);
    g_object_unref(desktop);
}

std::optional<TAccessibleObject> TopLevelOf(pid_t pid, const std::string& role, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // The desktop and its applications are read anew each round, since the program may join
        // the bus late.
        const TAccessibleObject desktop(atspi_get_desktop(0));
        for (const TAccessibleObject& application : desktop.Children()) {
            if (application.ProcessId() != pid) continue;
            for (TAccessibleObject& topLevel : application.Children()) {
                if (topLevel.Role() == role) return std::move(topLevel);
            }
        }
        // Checked after a full pass, so even a timeout of zero looks once, and a slow pass can
        // overrun it.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace velmora::test
