// Entry of the sales plug-in; its exports arrive with the bridge.
