// The generator writes the message tables and loads none: the framework's loader it carries
// finds nothing to register here.
void InitMessageTableResources();

void InitMessageTableResources() {}
