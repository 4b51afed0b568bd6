#include "resources/version_record.h"

#include "resources/version_texts.h"

namespace
{

// Adjacent literals keep each value apart from the NUL before it: "\0" "0.0.1",
// never "\00.0.1", which would read as an octal escape.
// retain gives the section SHF_GNU_RETAIN, which --gc-sections honours although
// no code refers to the record.
[[gnu::used, gnu::retain, gnu::section(".jask_version")]] const char kRecord[] =
    "JVR1"
    "ProductName\0" JASK_VERSION_PRODUCT_NAME "\0"
    "CompanyName\0" JASK_VERSION_COMPANY_NAME "\0"
    "FileVersion\0" JASK_VERSION_TEXT "\0"
    "ProductVersion\0" JASK_VERSION_TEXT "\0"; // the literal's own NUL is the closing empty key

} // namespace
