# Install layout and packaging: filled in by its developer.
