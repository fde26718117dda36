#pragma once

class WindowDirectory;

// Every window the system can open by name, in one place.
void registerWindows(WindowDirectory &windows);
