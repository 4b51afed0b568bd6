#pragma once

// The names and versions of the module's version record: the Linux record and the Windows
// VERSIONINFO are both built from these. Plain macros, so that the resource compiler reads
// them too.
#define JASK_VERSION_PRODUCT_NAME "Jask"
#define JASK_VERSION_COMPANY_NAME "Dravik"
#define JASK_VERSION_TEXT "0.0.1"
#define JASK_VERSION_NUMBERS 0, 0, 1, 0
