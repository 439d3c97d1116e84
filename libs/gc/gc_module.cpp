// Module libVimboGC: interaction diagrams of reinforced sections.
