/*
 * Default trace line: takes screen and hero from report(), null for a missing key, empty object
 * for a non-object report.
 */
#include "platform/Application.h"

namespace platform {

nlohmann::ordered_json Application::trace() const {
    nlohmann::ordered_json r = report();
    if (!r.is_object()) return nlohmann::ordered_json::object();
    return {{"screen", r.value("screen", nlohmann::ordered_json())},
            {"hero", r.value("hero", nlohmann::ordered_json())}};
}

}  // namespace platform
