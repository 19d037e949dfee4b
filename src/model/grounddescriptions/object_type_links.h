#pragma once
// Gives the object-type metadata (dictionary registration, object-type
// definitions) the ground-description configurations and the SEP3 code tree.

void InstallGroundDescriptionLinks();
