#pragma once

// Defined by the test program, which the module finds it in.
extern "C" void RecordLoadEvent(const char* event);

struct RecordedObject
{
  explicit RecordedObject(const char* name) : name(name) { Record("built"); }
  ~RecordedObject() { Record("destroyed"); }

  void Record(const char* what) const;

  const char* name;
};
