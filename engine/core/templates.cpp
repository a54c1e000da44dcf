// Template registry: written by the pool/physics engineer.
