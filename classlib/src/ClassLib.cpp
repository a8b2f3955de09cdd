// Sources of the class library join this target as they are written.
