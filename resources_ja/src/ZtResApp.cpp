// The library object and its message tables join this target as they are written.
