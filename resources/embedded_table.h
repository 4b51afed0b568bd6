#pragma once
#include <cstddef>

#include "resources/embedded_resources.h"

// Written at build time by the embed tool (resources/embed).
extern const EmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;
