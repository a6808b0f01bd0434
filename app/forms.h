#pragma once
// Creates every window once, in the program's order, with the data module in its place.
void CreateForms();
// Destroys them in reverse order (at exit, and between in-process test runs).
void DestroyForms();
