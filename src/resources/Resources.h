#pragma once
// The pictures and icons are compiled into the core library; this makes them available
// to whichever program links it.
void initBriveloResources();
