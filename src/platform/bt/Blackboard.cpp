/*
 * Erases a variable by name; an absent name changes nothing.
 */
#include "platform/bt/Blackboard.h"

namespace wm {

void Blackboard::Remove(std::string_view name) {
    const auto it = m_values.find(name);
    if (it != m_values.end()) m_values.erase(it);
}

}  // namespace wm
