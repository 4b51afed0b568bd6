#include <string>

#include "load_order_events.h"

void RecordedObject::Record(const char* what) const
{
  RecordLoadEvent((std::string(name) + " " + what).c_str());
}

// Linked from a static library, as the framework's objects are.
RecordedObject archiveStatic("archive static");

extern "C" int ArchiveAnchor()
{
  return 1;
}
