// The tests of reading and writing a radio: filled in with the transfer engine.
export function defineRadioTests() {
  return [];
}
