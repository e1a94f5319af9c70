/*
 * Sets a lasting number format on a stream: 3.14159 prints as 3.14.
 */
#include "platform/Terminal.h"

#include <ios>
#include <ostream>

namespace vk {

void applyNumberFormat(std::ostream& out) {
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(2);
}

}  // namespace vk
