// Entry of the parameters plug-in; its exports arrive with its own windows.
