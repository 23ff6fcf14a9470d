// The program's core (the same C++ as the desktop program, as WebAssembly) and the one loop
// that runs its commands: a command that asks the user stops at its question, the page shows
// the question, and the command runs again with the answer (see binding/replay_prompter.h).
import createCore from "hb-core";

export type ButtonSet = "Ok" | "OkCancel" | "YesNo" | "YesNoCancel" | "RetryCancel";
export type AnswerName = "Ok" | "Cancel" | "Yes" | "No" | "Retry";
export type IconName = "None" | "Information" | "Warning" | "Question" | "Error";

export interface Prompt {
  kind: "box" | "openFile" | "saveFile" | "saveCsv" | "openCsv" | "list";
  text: string;
  buttons: ButtonSet;
  icon: IconName;
  detail: string;
  checkLabel: string;
  checked: boolean;
  defaultNo: boolean;
  proposed: string;
  headers: string[];
  rows: string[][];
}

export interface Reply {
  answer?: AnswerName;
  path?: string | null;
  checked?: boolean;
  choice?: number;
}

export interface RunResult {
  done: boolean;
  prompts: Prompt[];
  value: unknown;
}

export interface State {
  lang: 1 | 2;
  caption: string;
  model: string;
  band: string;
  port: string;
  fileName: string;
  unsaved: boolean;
  undo: string;
  redo: string;
  canUndo: boolean;
  canRedo: boolean;
  radioInfoRead: boolean;
  windows: string[];
  switchColumns: boolean;
}

interface SessionHandle {
  run(command: string, args: unknown[], replies: Reply[]): RunResult;
  query(what: string, args: unknown[]): unknown;
  setGridView(view: object): void;
}

interface CoreModule {
  Session: new (locale: string, settings: string, year: number, month: number, day: number) =>
    SessionHandle;
  FS: {
    rename(from: string, to: string): void;
    mkdir(path: string): void;
    mount(type: unknown, options: object, path: string): void;
    syncfs(populate: boolean, done: (error: unknown) => void): void;
    filesystems: Record<string, unknown>;
  };
}

// Answers the prompts of one run, in order; returns the replies for them.
export type PromptAnswerer = (prompts: Prompt[], finished: boolean) => Promise<Reply[]>;

export class Core {
  private busy = false;
  // Files that landed in the page's file system during the last run of a command.
  private landed = new Set<string>();

  private constructor(private readonly session: SessionHandle, private readonly module: CoreModule) {
    // The core saves a file by writing a temporary one and renaming it over the target: every
    // rename is a file that landed.
    const rename = module.FS.rename.bind(module.FS);
    module.FS.rename = (from: string, to: string) => {
      rename(from, to);
      this.landed.add(to);
    };
  }

  static async load(locale: string, settings: string, today: Date): Promise<Core> {
    const module = (await createCore()) as CoreModule;
    const session = new module.Session(locale, settings, today.getFullYear(),
      today.getMonth() + 1, today.getDate());
    return new Core(session, module);
  }

  // The folder whose files outlive the page (the backups): the browser's IndexedDB behind the
  // core's /persist. `ready` once what was kept is back; `save` keeps what is there now.
  persistentFolder(): { ready: Promise<void>; save(): void } {
    const fs = this.module.FS;
    fs.mkdir("/persist");
    fs.mount(fs.filesystems["IDBFS"], {}, "/persist");
    const ready = new Promise<void>((resolve) => fs.syncfs(true, () => resolve()));
    let saving = ready;
    return {
      ready,
      save: () => {
        saving = saving.then(() => new Promise<void>((resolve) => fs.syncfs(false, () => resolve())));
      },
    };
  }

  // True while the core is carrying out a call: events the page's controls raise meanwhile
  // (a focus change the core asked for) are not forwarded.
  get running(): boolean {
    return this.busy;
  }

  query<T>(what: string, ...args: unknown[]): T {
    return this.session.query(what, args) as T;
  }

  setGridView(view: object): void {
    this.session.setGridView(view);
  }

  // One run of a command with the replies so far.
  runOnce(command: string, args: unknown[], replies: Reply[]): RunResult {
    if (this.busy) return { done: true, prompts: [], value: undefined };
    this.busy = true;
    this.landed.clear();
    try {
      return this.session.run(command, args, replies);
    } finally {
      this.busy = false;
    }
  }

  // Runs a command to its end, with the user's answers to its questions. Returns its value and
  // the files it wrote.
  async run(command: string, args: unknown[], answer: PromptAnswerer):
      Promise<{ value: unknown; written: string[] }> {
    const replies: Reply[] = [];
    for (;;) {
      const result = this.runOnce(command, args, replies);
      const written = [...this.landed];
      if (result.prompts.length > 0) {
        const answers = await answer(result.prompts, result.done);
        replies.push(...answers);
      }
      if (result.done) return { value: result.value, written };
    }
  }
}
