// The four message-table entry points join this library as they are written.
