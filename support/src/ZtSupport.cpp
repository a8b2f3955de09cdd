// Sources of the support library join this target as they are written.
