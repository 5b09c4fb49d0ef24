// The first step of a frame. The front end asks for frames far more often than anything changes, and the label maps
// and colour tables cost far more than comparing their inputs, so each is rebuilt only when those differ.

#pragma once

// Brings DrawCore_RenderState up to date, takes the change flags, and tells whether the frame must be painted again.
// While the front end animates its window, every call after the first does nothing.
bool DrawCoreUpdateParam_Update();
