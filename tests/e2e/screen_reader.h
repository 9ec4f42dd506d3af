// The desktop's accessible objects as a screen reader reads them, through libatspi: each
// object's role, name, states and actions, its children, and doing an action.
#pragma once

#include <atspi/atspi.h>
#include <sys/types.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace velmora::test {

class TAccessibleObject {
public:
    // Takes over object's reference.
    explicit TAccessibleObject(AtspiAccessible* object) : object_(object) {}
    ~TAccessibleObject();
    TAccessibleObject(TAccessibleObject&& other) noexcept;
    TAccessibleObject& operator=(TAccessibleObject&&) = delete;
    TAccessibleObject(const TAccessibleObject&) = delete;
    TAccessibleObject& operator=(const TAccessibleObject&) = delete;

    std::string Role() const;
    std::string Name() const;
    bool Has(AtspiStateType state) const;
    std::vector<std::string> Actions() const;
    std::vector<TAccessibleObject> Children() const;
    // Where the object stands in its window: left, top, width, height; all -1 when unknown.
    std::array<int, 4> Extents() const;
    // The process that shows the object; -1 when unknown.
    pid_t ProcessId() const;

    // Does the action of that name; false when the object has none or it fails.
    bool Do(const std::string& action) const;

    // The first object of role and name among this one's descendants, depth first.
    std::optional<TAccessibleObject> Find(const std::string& role, const std::string& name) const;

    // The object and its descendants, a line each, indented by depth:
    // role "name" [focused] [default] (action, action)
    std::string Tree(int depth = 0) const;

private:
    AtspiAccessible* object_;
};

// Connects to the accessibility bus of the session bus in DBUS_SESSION_BUS_ADDRESS, and reads
// every object afresh from its program at each question, keeping nothing.
void StartScreenReader();

// The top-level object (window, report) of role that the program with process id pid shows;
// empty when it shows none within timeout.
std::optional<TAccessibleObject> TopLevelOf(pid_t pid, const std::string& role, std::chrono::milliseconds timeout);

}  // namespace velmora::test
