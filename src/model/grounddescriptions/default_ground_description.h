#pragma once
// The ground description a fresh installation starts with (see the source for
// its content); registered with the default system library's generator.

struct TDefaultSystemLibrary;

// The descriptor of the borehole's ground-description table and of its configuration.
inline constexpr const char16_t DefaultGroundDescriptionDescriptor[] = u"BOREUGL";

void AddGroundDescriptionToDefaultSystemLibrary(TDefaultSystemLibrary& ALibrary);
