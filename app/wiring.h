#pragma once
// Where a window must reach one to its left (a picker filling its caller, the login naming the
// counter's operator, the journal list opening a receipt), the shell ties the two at start: the
// lower window holds a callback or a signal and knows nothing of the one above it.
void WireForms();
