// The start-ups from which the host makes diagram features.
