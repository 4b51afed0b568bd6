// A module with code of its own and nothing that refers to the version record,
// as the plug-in is.
extern "C" int JaskProbeModule()
{
  return 1;
}
