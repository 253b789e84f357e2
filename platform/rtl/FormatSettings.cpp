#include "rtl/FormatSettings.h"

namespace rtl {

namespace {

const TFormatSettings& DefaultFormatSettings()
{
    static const TFormatSettings defaults;
    return defaults;
}

// Everything runs in the UI thread; thread_local keeps other threads on the defaults.
thread_local const TFormatSettings* active = nullptr;

} // namespace

const TFormatSettings& ActiveFormatSettings()
{
    return active ? *active : DefaultFormatSettings();
}

ScopedFormatSettings::ScopedFormatSettings(const TFormatSettings& settings)
    : previous_(active)
{
    active = &settings;
}

ScopedFormatSettings::~ScopedFormatSettings()
{
    active = previous_;
}

} // namespace rtl
