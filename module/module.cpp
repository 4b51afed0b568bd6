// The module's code all comes from the archives it links; the target wants one source of its own.
