#pragma once
// The site plans of a document take the objects of a query result, as the layout
// overview hands them its selection and a portal request its objects.

class TVClass_Graphic;
class TV_Vardok;

// The master site plan and every sub site plan take the objects of the result (nil: they
// drop theirs); the bad-graph mark stays as it was.
void SitePlansFromLayoutOverview(TVClass_Graphic& AGraphic, const TV_Vardok* AResult);
// Whether a site plan of the document takes the objects of the layout overview.
bool HasLayoutOverviewSitePlan(const TVClass_Graphic& AGraphic);
