// Resource-only library: its content is the resource script.
