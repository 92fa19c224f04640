/*
 * Cuts the default trace out of the full report: absent keys become null, a non-object report an
 * empty object.
 */
#include "platform/Application.h"

namespace platform {

nlohmann::json Application::trace() const {
    nlohmann::json r = report();
    if (!r.is_object()) return nlohmann::json::object();
    return {{"screen", r.value("screen", nlohmann::json())}, {"hero", r.value("hero", nlohmann::json())}};
}

}  // namespace platform
