// A library that carries only the resources of jatext.rc.
