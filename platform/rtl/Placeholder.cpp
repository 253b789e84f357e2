// replaced by the runtime core
