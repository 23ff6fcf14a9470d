// The radio over Web Serial: filled in with the transfer engine.
import { App } from "./app";

export function startLink(_app: App): void {}
