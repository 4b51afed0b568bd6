#pragma once
#include <cstddef>

#include "win32/resource_section.h"

// Written at build time by the embed tool (resources/embed).
extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;
