/*
 * Holds the device's screen, density, refresh rate and language in one process-wide record behind
 * one mutex. Getters copy a value out under the lock, and setters check their input first and then
 * store it. A refused value leaves the old one in place.
 */
#include "engine/platform/device_info.h"

#include <cmath>
#include <mutex>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

struct DeviceState {
    int width = DeviceInfo::kDefaultWidth;
    int height = DeviceInfo::kDefaultHeight;
    float dpi = DeviceInfo::kDefaultDpi;
    int refreshRate = DeviceInfo::kDefaultRefreshRate;
    std::string language = "English";
    std::string languageCode = "en";
};

// Guards every field of g_device; take it for each read or write.
std::mutex g_mutex;
DeviceState g_device;

}  // namespace

int DeviceInfo::ScreenWidth() {
    std::lock_guard lock(g_mutex);
    return g_device.width;
}

int DeviceInfo::ScreenHeight() {
    std::lock_guard lock(g_mutex);
    return g_device.height;
}

float DeviceInfo::Dpi() {
    std::lock_guard lock(g_mutex);
    return g_device.dpi;
}

int DeviceInfo::RefreshRate() {
    std::lock_guard lock(g_mutex);
    return g_device.refreshRate;
}

// Returned by value, so the caller's string stays good after another thread sets a new language.
std::string DeviceInfo::SystemLanguage() {
    std::lock_guard lock(g_mutex);
    return g_device.language;
}

std::string DeviceInfo::SystemLanguageCode() {
    std::lock_guard lock(g_mutex);
    return g_device.languageCode;
}

void DeviceInfo::SetScreenSize(int width, int height) {
    // One bad side refuses the whole size, so width and height change together. The warning is
    // logged before the mutex is taken.
    if (width <= 0 || height <= 0) {
        Log::Warning("DeviceInfo: screen size " + std::to_string(width) + "x" +
                     std::to_string(height) + " refused");
        return;
    }
    std::lock_guard lock(g_mutex);
    g_device.width = width;
    g_device.height = height;
}

void DeviceInfo::SetDpi(float dpi) {
    // The finite check is needed because NaN is not <= 0 and would otherwise be stored.
    if (!std::isfinite(dpi) || dpi <= 0.0f) {
        Log::Warning("DeviceInfo: screen density refused");
        return;
    }
    std::lock_guard lock(g_mutex);
    g_device.dpi = dpi;
}

void DeviceInfo::SetRefreshRate(int hz) {
    if (hz <= 0) {
        Log::Warning("DeviceInfo: refresh rate " + std::to_string(hz) + " refused");
        return;
    }
    std::lock_guard lock(g_mutex);
    g_device.refreshRate = hz;
}

void DeviceInfo::SetSystemLanguage(std::string name, std::string isoCode) {
    std::lock_guard lock(g_mutex);
    g_device.language = std::move(name);
    g_device.languageCode = std::move(isoCode);
}

void DeviceInfo::ResetToDefaults() {
    std::lock_guard lock(g_mutex);
    // The defaults come from the member initialisers of DeviceState, so a new field needs one
    // there.
    g_device = DeviceState{};
}

}  // namespace engine
