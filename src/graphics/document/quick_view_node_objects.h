#pragma once
// How the quick-view tree takes the objects of an object-manager node: the nodes are
// classes of a library above the document, which sets the handler when it is linked.

class TV_Vardok;
class TVClass_VQResult;

// Adds an object-manager node's objects to a query result (appended or after clearing)
// and answers true; false for any other object.
using TQVNodeObjectsHandler = bool (*)(TV_Vardok& ANode, TVClass_VQResult& AResult, bool AAppend);
TQVNodeObjectsHandler& QVNodeObjectsHandler();
