// libpellavo is made whole from the game's and the engine's archives; a shared library target
// still needs one source file of its own, and this is it.
